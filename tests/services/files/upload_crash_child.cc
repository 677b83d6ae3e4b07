// A process to kill in the middle of a picture upload. Runs SincronizarFotos
// on the stand-in with the JSON argument read from a file and stops for good
// at one step of it (a database operation about to be sent, or a commit just
// done), after saying so on standard output, so that the test can kill it
// there with SIGKILL:
//
//   upload_crash_child STEP JSON_FILE ERP_ROOT LOCAL_ROOT PROGRAM_FOLDER
//
// Prints "PARADO <step> <what>" when it stops, or "FIM <True|False> <steps>"
// when the upload ends before step STEP.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <boost/json/parse.hpp>

#include "services/files/files_methods.h"
#include "support/fake_call_context.h"
#include "support/temporary_folder.h"

namespace {

void say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs("uso: upload_crash_child PASSO JSON PASTA_ERP PASTA_LOCAL PASTA_PROGRAMA\n", stderr);
    return 2;
  }
  const std::size_t stop_at = std::strtoul(argv[1], nullptr, 10);
  const boost::json::value fotos = boost::json::parse(test_support::read_file(argv[2]));
  test_support::FakeCallContext context;
  context.mutable_options().path_mappings = {{argv[3], std::string(argv[4]) + "/"}};
  context.mutable_options().program_folder = argv[5];

  std::size_t step = 0;
  context.fault_switch().watch([&](std::string_view what) {
    if (++step != stop_at) return;
    say("PARADO " + std::to_string(step) + " " + std::string(what));
    while (true) pause();  // until the test's SIGKILL
  });
  const bool result = services::files::SincronizarFotos(context, fotos);
  say(std::string("FIM ") + (result ? "True " : "False ") + std::to_string(step));
  return 0;
}
