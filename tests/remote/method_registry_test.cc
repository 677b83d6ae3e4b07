/*
 * Tests `MethodRegistry`. `add` throws `invalid_argument` when a handler's parameters or return
 * type do not match the declared arguments and result, and leaves no method registered. Names keep
 * their registration order, are matched case-sensitively and cannot be reused between `add` and
 * `add_local`. The invoker maps JSON inputs onto handler parameters, fills out-arguments through
 * references and returns them. Null inputs and a transfer result are also covered.
 */
#include "remote/method_registry.h"

#include <gtest/gtest.h>

#include "support/fake_call_context.h"

namespace remote {
namespace {

// Each case declares something its lambda contradicts. The table lets one loop check both the
// throw and that `find` still returns `nullptr`, i.e. a rejected `add` leaves no half-registered
// method.
TEST(MethodRegistry, HandlerMustMatchItsDeclaration) {
  struct Case {
    const char* what;
    std::function<void(MethodRegistry&)> add;
  };
  const Case cases[] = {
      {"fewer arguments",
       [](MethodRegistry& r) {
         r.add("M", {arg::text("A"), arg::text("B")}, result::none,
               [](CallContext&, std::string) {});
       }},
      {"wrong kind",
       [](MethodRegistry& r) {
         r.add("M", {arg::int32("A")}, result::none, [](CallContext&, std::string) {});
       }},
      {"int64 for int32",
       [](MethodRegistry& r) {
         r.add("M", {arg::int32("A")}, result::none, [](CallContext&, std::int64_t) {});
       }},
      {"out not taken by reference",
       [](MethodRegistry& r) {
         // An argument marked `as_out` has to be received as a non-const reference; the by-value
         // form is refused, and case 200 checks the reverse.
         r.add("M", {arg::int64("Size").as_out()}, result::none, [](CallContext&, std::int64_t) {});
       }},
      {"reference not declared out",
       [](MethodRegistry& r) {
         r.add("M", {arg::int64("Size")}, result::none, [](CallContext&, std::int64_t&) {});
       }},
      {"wrong result",
       [](MethodRegistry& r) { r.add("M", {}, result::text, [](CallContext&) { return true; }); }},
      {"result missing",
       [](MethodRegistry& r) { r.add("M", {}, result::boolean, [](CallContext&) {}); }},
      {"object argument",
       [](MethodRegistry& r) {
         // `add` refuses an object-kind argument even with a plain `std::string` parameter, while
         // `add_local` at 220 accepts one.
         r.add("M", {arg::object("Sender")}, result::none, [](CallContext&, std::string) {});
       }},
  };
  for (const Case& c : cases) {
    MethodRegistry registry;
    EXPECT_THROW(c.add(registry), std::invalid_argument) << c.what;
    EXPECT_EQ(registry.find("M"), nullptr) << c.what;
  }
}

TEST(MethodRegistry, NamesArePublishedOnceInOrder) {
  MethodRegistry registry;
  // `add_local` registers a name with no handler, so `callable()` is false, yet the method still
  // occupies its place in `methods()`.
  registry.add_local("DSServerModuleCreate", {arg::object("Sender")}, result::none);
  registry.add("EchoString", {arg::text("Value")}, result::text,
               [](CallContext&, std::string v) { return v; });
  EXPECT_THROW(registry.add_local("EchoString", {}, result::none), std::invalid_argument);

  ASSERT_EQ(registry.methods().size(), 2u);
  EXPECT_EQ(registry.methods()[0]->signature.name, "DSServerModuleCreate");
  EXPECT_FALSE(registry.methods()[0]->callable());
  EXPECT_TRUE(registry.find("EchoString")->callable());
  // Lookup is by exact case.
  EXPECT_EQ(registry.find("echostring"), nullptr);
}

TEST(MethodRegistry, InvokerPassesArgumentsInOrderAndCollectsOutValues) {
  MethodRegistry registry;
  registry.add("GerarTeste",
               {arg::text("vTexto"), arg::int64("Size").as_out(), arg::int32("vNumero"),
                arg::boolean("vFlag"), arg::text("vNome").as_out(), arg::json("vLista")},
               result::text,
               [](CallContext&, const std::string& texto, std::int64_t& size, std::int32_t numero,
                  bool flag, std::string& nome, boost::json::value lista) {
                 size = numero * 2;
                 nome = texto + "!";
                 return std::string(flag ? "S" : "N") + std::to_string(lista.as_array().size());
               });
  // Only the four in-arguments have input slots; out-arguments are skipped when inputs are mapped.
  // So "abc" goes to `texto`, 21 to `numero`, true to `flag` and [1,2,3] to `lista`.
  ArgumentValues inputs{boost::json::value("abc"), boost::json::value(std::int64_t{21}),
                        boost::json::value(true), boost::json::value(boost::json::array{1, 2, 3})};
  test_support::FakeCallContext context;
  const CallOutcome outcome = registry.find("GerarTeste")->invoker(context, inputs);

  // Out values follow declaration order: `Size` = 21 * 2 = 42, then `vNome` = "abc!". The result
  // is "S" plus the list size 3.
  ASSERT_EQ(outcome.out_values.size(), 2u);
  EXPECT_EQ(outcome.out_values[0], boost::json::value(42));
  EXPECT_EQ(outcome.out_values[1], boost::json::value("abc!"));
  EXPECT_EQ(outcome.result, boost::json::value("S3"));
  EXPECT_FALSE(outcome.stream);
}

TEST(MethodRegistry, NullArgumentsReadAsEmptyValues) {
  MethodRegistry registry;
  registry.add(
      "Nulos", {arg::text("A"), arg::int32("B"), arg::boolean("C"), arg::text("D")}, result::text,
      [](CallContext&, std::string a, std::int32_t b, bool c, std::optional<std::string> d) {
        return "[" + a + "]" + std::to_string(b) + (c ? "S" : "N") + (d ? "texto" : "nulo");
      });
  // With every input null, the text becomes "", the int32 0, the bool false and the optional
  // empty, giving "[]0Nnulo".
  ArgumentValues inputs(4, boost::json::value(nullptr));
  test_support::FakeCallContext context;
  EXPECT_EQ(registry.find("Nulos")->invoker(context, inputs).result,
            boost::json::value("[]0Nnulo"));
}

TEST(MethodRegistry, TransferResultTravelsAsItsJson) {
  MethodRegistry registry;
  registry.add("GetListaTeste", {}, result::transfer,
               [](CallContext&) { return TransferObject{}; });
  ArgumentValues none;
  test_support::FakeCallContext context;
  EXPECT_EQ(registry.find("GetListaTeste")->invoker(context, none).result,
            boost::json::value(nullptr));
}

}  // namespace
}  // namespace remote
