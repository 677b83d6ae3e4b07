/*
 * Writes the dataset container as JSON text straight into a TextOutput. append_container checks
 * the dataset name, then an EnvelopeWriter opens the nested objects in order, numbering each from
 * one counter shared by the whole envelope, and writes the name and the encoded dataset as strings
 * in the chosen envelope variant. The encoded dataset streams into the same output between the
 * envelope's pieces. container_text runs the same path into a string.
 */
#include "dataset/container_writer.h"

#include <algorithm>
#include <stdexcept>

#include "dataset/encoded_dataset.h"

namespace dataset {
namespace {

// The kStringBuilder variant writes this same fixed capacity for every string, whatever the
// string's length.
constexpr std::string_view kMaxCapacity = "2147483647";

// Only ASCII letters, digits and "_" pass, and an empty name fails. The name is appended inside
// quotes with no escaping, and write() counts its bytes as UTF-16 units, so both depend on this
// check.
bool is_plain_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Writes the generic marshalling of the container around the dataset's text,
// numbering objects as it opens them.
class EnvelopeWriter {
 public:
  EnvelopeWriter(TextOutput& out, EnvelopeVariant variant) : out_(out), variant_(variant) {}

  // Ids follow depth-first opening order: container 1, JSON object 2, pair 3, then the name's
  // string 4 and the dataset's string 5 in kPlainValue. In kStringBuilder each string's builder
  // takes the next id, giving 4 and 5, then 6 and 7.
  void write(std::string_view name, RowCursor& rows, const ContainerOptions& options) {
    open_object("Data.FireDACJSONReflect.TFDJSONDataSets");
    out_.append("\"FDataSets\":");
    open_object("System.JSON.TJSONObject");
    out_.append("\"FMembers\":[");
    open_object("System.JSON.TJSONPair");
    out_.append("\"FJsonString\":");
    write_string([&] {
      out_.append(name);
      return name.size();  // ASCII: one UTF-16 unit per byte
    });
    out_.append(",\"FJsonValue\":");
    write_string([&] {
      return append_encoded_dataset(out_, rows, options.storage, LineBreakForm::kJsonEscaped,
                                    options.compression_level, options.compressor);
    });
    out_.append(",\"FOwned\":true");
    close_object();  // pair
    out_.append("],\"FOwned\":true");
    close_object();  // JSON object
    close_object();  // container
  }

 private:
  // last_id_ is incremented before it is written, so the first object gets id 1. The fields object
  // stays open until close_object writes both closing braces.
  void open_object(std::string_view type) {
    out_.append("{\"type\":\"");
    out_.append(type);
    out_.append("\",\"id\":");
    out_.append(std::to_string(++last_id_));
    out_.append(",\"fields\":{");
  }

  void close_object() { out_.append("}}"); }

  // A System.JSON.TJSONString; `append_text` writes the text (nothing in it
  // needs escaping) and returns its length in UTF-16 units.
  template <typename AppendText>
  void write_string(AppendText&& append_text) {
    open_object("System.JSON.TJSONString");
    if (variant_ == EnvelopeVariant::kPlainValue) {
      out_.append("\"FValue\":\"");
      append_text();
      out_.append("\",\"FIsNull\":false");
    } else {
      out_.append("\"FStrBuffer\":");
      open_object("System.SysUtils.TStringBuilder");
      out_.append("\"FData\":\"");
      // The length is known only after the text has been streamed, which is why FLength comes
      // after FData.
      std::size_t length = append_text();
      out_.append("\",\"FLength\":");
      out_.append(std::to_string(length));
      out_.append(",\"FMaxCapacity\":");
      out_.append(kMaxCapacity);
      close_object();
    }
    out_.append(",\"FOwned\":true");
    close_object();
  }

  TextOutput& out_;
  EnvelopeVariant variant_;
  int last_id_ = 0;
};

}  // namespace

// The name is checked before anything is written, so a rejected name leaves `out` untouched.
void append_container(TextOutput& out, RowCursor& rows, const ContainerOptions& options) {
  if (!is_plain_name(options.dataset_name)) {
    throw std::invalid_argument("Nome de dataset inválido: " + options.dataset_name);
  }
  EnvelopeWriter(out, options.envelope).write(options.dataset_name, rows, options);
}

std::string container_text(RowCursor& rows, const ContainerOptions& options) {
  std::string text;
  StringOutput out(text);
  append_container(out, rows, options);
  return text;
}

}  // namespace dataset
