// taverix_rc SCRIPT [-I IMAGEDIR]... -o OUTPUT.cpp: compiles the resource script into a C++
// source; files the script names are looked for in the IMAGEDIRs first, then beside it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/rc/rc.h"

int main(int argc, char** argv) {
  std::string script, output;
  std::vector<std::string> imageDirs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) output = argv[++i];
    else if (a == "-I" && i + 1 < argc) imageDirs.push_back(argv[++i]);
    else script = a;
  }
  if (script.empty() || output.empty()) {
    std::cerr << "usage: taverix_rc SCRIPT [-I IMAGEDIR]... -o OUTPUT.cpp\n";
    return 2;
  }
  try {
    rc::Output out = rc::CompileFile(script, imageDirs);
    std::string src = rc::GenerateSource(out);
    // Leave an unchanged output alone, so that nothing depending on it rebuilds.
    std::ifstream old(output, std::ios::binary);
    if (old) {
      std::ostringstream ss;
      ss << old.rdbuf();
      if (ss.str() == src) return 0;
    }
    std::string tmp = output + ".tmp";
    {
      std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
      f << src;
      if (!f.flush()) {
        std::cerr << "taverix_rc: cannot write " << tmp << "\n";
        return 1;
      }
    }
    if (std::rename(tmp.c_str(), output.c_str()) != 0) {
      std::cerr << "taverix_rc: cannot write " << output << "\n";
      return 1;
    }
  } catch (const rc::Error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << script << ": error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
