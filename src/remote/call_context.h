#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace remote {

// Settings that published methods read; filled once at start-up, read-only after.
struct ServiceOptions {
  // The program folder (--home): LOG, Imagem_Mobile, Relatorio, Erro_imagem and
  // Uploads_pendentes (upload_journal.h) live under it.
  std::filesystem::path program_folder = {};
  // Prefix mappings applied to every path read from the ERP database
  // (for example "\\SERVIDOR\Imagens\" → "/srv/imagens/"), first match wins.
  std::vector<std::pair<std::string, std::string>> path_mappings = {};
  // Key text handed to the ERP's CRIPT function; it must match the database's.
  // The default is the key the ERP ships with.
  std::string cript_key = "KBNVOL-ZEUGA";
  // The largest picture an upload stores, in decoded bytes; a larger one is
  // refused on its own and the rest of the upload goes on.
  std::uint64_t picture_limit = 20 * 1024 * 1024;
};

// What a published method works with during one call: the session module as
// the method sees it. Implemented by the session module; tests provide fakes.
class CallContext {
 public:
  virtual ~CallContext() = default;

  // The database connection of this call, leased from the pool on first use and
  // returned when the call ends. Throws db::DatabaseError when none can be had.
  virtual db::Connection& connection() = 0;

  // The session module's log line (screen " - Msg: ", file " - Erro: ").
  virtual void log(const std::string& text) = 0;

  virtual const ServiceOptions& options() const = 0;

  // The session's own value of type T, which a domain keeps from call to call
  // (the sales app's documents sent by its last history download): created
  // by T's default constructor on first use. The type is the key, so each
  // domain names its own and this layer knows none of them. It belongs to the
  // context: the session module keeps it for as long as its session lives, and
  // no two sessions share it. A session's calls run one at a time, so no lock
  // guards it.
  template <typename T>
  T& session_slot();

 private:
  struct Slot {
    std::type_index type;
    std::shared_ptr<void> value;  // a T; shared_ptr<void> remembers how to delete it
  };
  std::vector<Slot> slots_;  // a handful at most: found by a walk
};

template <typename T>
T& CallContext::session_slot() {
  const std::type_index type(typeid(T));
  for (const Slot& slot : slots_) {
    if (slot.type == type) return *static_cast<T*>(slot.value.get());
  }
  slots_.push_back({type, std::make_shared<T>()});
  return *static_cast<T*>(slots_.back().value.get());
}

}  // namespace remote
