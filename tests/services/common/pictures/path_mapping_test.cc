/*
 * Tests local_path and is_safe_name_part. local_path swaps a matching prefix from
 * ServiceOptions::path_mappings for its local form and then turns every backslash into a slash.
 * is_safe_name_part accepts a file-name fragment only without separators, '..' or NUL. The mapping
 * cases run as a value-parameterised suite, each instance named from MappingCase::name.
 */
#include "services/common/pictures/path_mapping.h"

#include <gtest/gtest.h>

#include "remote/call_context.h"
#include "services/common/pictures/name_part.h"

namespace {

using services::pictures::is_safe_name_part;
using services::pictures::local_path;

struct MappingCase {
  const char* name;
  const char* erp_path;
  const char* expected;
};

// gtest finds this overload by argument-dependent lookup, so a failing case prints as 'erp_path ->
// expected' rather than as raw struct bytes.
void PrintTo(const MappingCase& c, std::ostream* out) {
  *out << c.erp_path << " -> " << c.expected;
}

class LocalPathTest : public ::testing::TestWithParam<MappingCase> {
 protected:
  static remote::ServiceOptions options() {
    remote::ServiceOptions options;
    options.path_mappings = {{"\\\\SERVIDOR\\Imagens\\", "/srv/imagens/"},
                             {"C:\\ERP\\", "/srv/erp/"},
                             {"C:\\", "/srv/c/"}};
    return options;
  }
};

TEST_P(LocalPathTest, MapsThePrefixAndTurnsBackslashesIntoSlashes) {
  EXPECT_EQ(local_path(GetParam().erp_path, options()).string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalPathTest,
    ::testing::Values(MappingCase{"ServerShare", "\\\\SERVIDOR\\Imagens\\Produto\\1.jpg",
                                  "/srv/imagens/Produto/1.jpg"},
                      MappingCase{"FirstMatchWins", "C:\\ERP\\Fotos\\a.jpg",
                                  "/srv/erp/Fotos/a.jpg"},
                      MappingCase{"ShorterPrefix", "C:\\Outros\\a.jpg", "/srv/c/Outros/a.jpg"},
                      MappingCase{"NoMappingOnlySlashes", "D:\\Fotos\\a.jpg", "D:/Fotos/a.jpg"},
                      MappingCase{"AlreadyLocal", "/srv/ja/local\\a.png", "/srv/ja/local/a.png"},
                      MappingCase{"PrefixesAreExact", "c:\\erp\\a.jpg", "c:/erp/a.jpg"},
                      MappingCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

TEST(LocalPathTest, WithoutMappingsOnlyBackslashesChange) {
  // With no mappings, the share path keeps both leading separators, so \\SERVIDOR\x\y.jpg becomes
  // //SERVIDOR/x/y.jpg.
  EXPECT_EQ(local_path("\\\\SERVIDOR\\x\\y.jpg", remote::ServiceOptions{}).string(),
            "//SERVIDOR/x/y.jpg");
}

TEST(NamePartTest, AcceptsPlainNames) {
  // Semicolons, underscores, a single dot and the empty string are all plain parts.
  for (const char* part :
       {"12", "12;345", "001_SERVTER_12_345.jpg", "Foto_7.jpg", "", "a.b", "LGPD_9_1.jpg"}) {
    EXPECT_TRUE(is_safe_name_part(part)) << part;
  }
}

TEST(NamePartTest, RefusesSeparatorsAndParentSteps) {
  for (const char* part : {"../1", "..", "a/b", "a\\b", "\\", "/etc", "x..y", "12;..\\..\\w"}) {
    EXPECT_FALSE(is_safe_name_part(part)) << part;
  }
  // The explicit length keeps the embedded NUL; a plain literal would end the view at it and leave
  // the harmless "a".
  EXPECT_FALSE(is_safe_name_part(std::string_view("a\0b", 3)));
}

}  // namespace
