/*
 * Registers the session module's remote methods with a MethodRegistry. Each entry gives a name,
 * the argument names and kinds, the result kind and a handler that takes the CallContext first;
 * the methods that only transform text are placed inline.
 */
#include "services/utility/utility_methods.h"

#include "remote/method_registry.h"
#include "services/utility/phone_format.h"
#include "services/utility/text_reverse.h"

namespace services::utility {

void register_utility_methods(remote::MethodRegistry& registry) {
  using remote::CallContext;
  using remote::Placement;
  namespace arg = remote::arg;
  namespace result = remote::result;

  // add_local takes no handler, so these two names are listed without a remote body here.
  registry.add_local("FDConnectionAfterConnect", {arg::object("Sender")}, result::none);
  registry.add_local("DSServerModuleCreate", {arg::object("Sender")}, result::none);
  registry.add(
      "FormataFone", {arg::text("Fone"), arg::text("Area")}, result::text,
      [](CallContext&, const std::string& fone, const std::string& area) {
        return formata_fone(fone, area);
      },
      Placement::kInline);
  // The argument is taken by value and returned, so it is moved out rather than copied a second
  // time.
  registry.add(
      "EchoString", {arg::text("Value")}, result::text,
      [](CallContext&, std::string value) { return value; }, Placement::kInline);
  registry.add(
      "ReverseString", {arg::text("Value")}, result::text,
      [](CallContext&, const std::string& value) { return reverse_characters(value); },
      Placement::kInline);
  // Kept for the devices that still call it; it has never done anything.
  registry.add(
      "MudaSQL", {arg::text("vSQL"), arg::text("vOp")}, result::none,
      [](CallContext&, const std::string&, const std::string&) {}, Placement::kInline);
  // Registered without Placement::kInline because it queries the database, so it does not run on
  // the network thread.
  registry.add("ProximoCodigo", {arg::text("vSequence")}, result::text, &ProximoCodigo);
  // The text is handed to the call's own context to log, and nothing goes back to the caller.
  registry.add("P_Gera_Log", {arg::text("vErro")}, result::none,
               [](CallContext& context, const std::string& text) { context.log(text); });
}

}  // namespace services::utility
