/*
 * Maps a requested family to its installed twin by scanning a two-entry table for an exact,
 * case-sensitive match; any unmatched name comes back as given.
 */
#include "report/font_families.h"

#include <array>
#include <utility>

namespace report {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kMetricTwins = {{
    {"Arial", "Liberation Sans"},
    {"Calibri", "Carlito"},
}};

}  // namespace

std::string installed_family(std::string_view family) {
  for (const auto& [designed, installed] : kMetricTwins) {
    if (family == designed) return std::string(installed);
  }
  return std::string(family);
}

}  // namespace report
