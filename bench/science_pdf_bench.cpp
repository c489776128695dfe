// Science pages printed to PDF at 300 dpi through the engine's print path: the page of thirty
// rings with their labels, and a page of each family's objects. Each page is printed in a
// process of its own, so that its peak memory is its own; per page it prints
//
//   NAME: S s, M MB, I raster images, B bytes
//
// (S the print job's seconds, M the process's peak resident memory, I the images in the PDF,
// B its size). A drawing prints as paths and text: a raster image is a picture the printer had
// to fall back on (of the page under a clip it could not follow, of a hatch's tile…). A
// family's page (bench/palettepage.h) is made before the clock starts; the commands that placed
// nothing on it are named on the error stream.
//
//   science_pdf_bench [NAME...]   every page, or the ones named
//   SCIENCE_PDF_KEEP=folder       keeps the PDFs there as NAME.pdf
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/palettepage.h"
#include "bench/pdfprint.h"
#include "bench/ringpage.h"

namespace {

struct Page {
  const char* name;
  // Makes the page's document (before the clock starts); it lives until the process ends.
  std::function<CPelmora*()> make;
};

CPelmora* MakeRings() { return ringpage::Shared().doc.get(); }

// A family's page; the commands that placed nothing are named on the error stream.
CPelmora* MakeFamily(const palettepage::Family& family) {
  static palettepage::Page page;
  page = palettepage::MakePage(family);
  for (UINT nCommand : page.missing) std::fprintf(stderr, "%s: command %u placed nothing\n", family.name, nCommand);
  for (UINT nCommand : page.unbuilt)
    std::fprintf(stderr, "%s: command %u has no class in the program\n", family.name, nCommand);
  return page.doc.get();
}

// Prints one page in a child process and reports it; false when the child failed.
bool Measure(const Page& page, const std::string& dir) {
  const std::string path = dir + "/" + page.name + ".pdf";
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(fds[0]);
    // (The clock is read directly: the standard library's clock header does not build with the
    // sources' narrow character set.)
    CPelmora* pDoc = page.make();
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    const bool ok = pdfprint::PrintAll(pDoc, path, 300);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    const double seconds = double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) / 1e9;
    if (write(fds[1], &seconds, sizeof seconds) != sizeof seconds) _exit(3);
    _exit(ok ? 0 : 2);
  }
  close(fds[1]);
  double seconds = 0;
  const bool bRead = read(fds[0], &seconds, sizeof seconds) == sizeof seconds;
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!bRead || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (WIFSIGNALED(status))
      std::printf("%s: failed (signal %d)\n", page.name, WTERMSIG(status));
    else
      std::printf("%s: failed (exit %d)\n", page.name, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return false;
  }
  struct stat st {};
  stat(path.c_str(), &st);
  std::printf("%s: %.3f s, %.0f MB, %d raster images, %lld bytes\n", page.name, seconds, usage.ru_maxrss / 1024.0,
              pdfprint::CountImages(path), static_cast<long long>(st.st_size));
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Page> pages = {
      {"rings", MakeRings},
  };
  for (const palettepage::Family& family : palettepage::Families())
    pages.push_back({family.name, [&family] { return MakeFamily(family); }});
  char tmpl[] = "/tmp/science_pdf_bench_XXXXXX";
  const char* keep = std::getenv("SCIENCE_PDF_KEEP");
  const std::string dir = keep != nullptr ? std::string(keep) : std::string(mkdtemp(tmpl));
  bool ok = true;
  for (const Page& page : pages) {
    bool bWanted = argc < 2;
    for (int i = 1; i < argc; ++i) bWanted = bWanted || page.name == std::string(argv[i]);
    if (bWanted) ok = Measure(page, dir) && ok;
  }
  if (keep == nullptr) std::system(("rm -rf '" + dir + "'").c_str());
  return ok ? 0 : 1;
}
