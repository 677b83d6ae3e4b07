/*
 * Builds dialog text by replacing each carriage return with the caller's line break and copying
 * every other character unchanged.
 */
#include "host/operator_dialogs.h"

namespace host {

std::string question_text(const std::string& question, const std::string& line_break) {
  std::string text;
  for (char c : question) {
    if (c == '\r') {
      text += line_break;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace host
