// Default libFuzzer flags a harness gives itself from LLVMFuzzerInitialize (libFuzzer reads its
// flags after that call), each left out when the command line names that flag already.
//
// The entropic schedule (libFuzzer's default) keeps every feature an input reaches in a list of
// rare features until a new feature turns up, and looks each feature of every run up in that
// list: a harness whose every input runs through tens of thousands of features (a whole pane,
// an import with its layout, an object drawn) spends most of its time there once its coverage
// stalls, ten times what the input costs. Such a harness turns the schedule off.
#pragma once

#include <cstring>
#include <string>
#include <vector>

namespace fuzzflags {

// Appends "-name=value" to the arguments unless an argument "-name=..." is there. One flag per
// harness: the arguments it makes live in statics to the end of the process.
inline void AddDefaultFlag(int* argc, char*** argv, const char* name, const char* value) {
  if (argc == nullptr || argv == nullptr || *argv == nullptr) return;
  const std::string prefix = std::string("-") + name + "=";
  for (int i = 1; i < *argc; ++i)
    if ((*argv)[i] != nullptr && std::strncmp((*argv)[i], prefix.c_str(), prefix.size()) == 0) return;
  static std::string s_flag;
  static std::vector<char*> s_args;
  s_flag = prefix + value;
  s_args.assign(*argv, *argv + *argc);
  s_args.push_back(s_flag.data());
  s_args.push_back(nullptr);
  *argv = s_args.data();
  *argc = (int)s_args.size() - 1;
}

}  // namespace fuzzflags
