#pragma once

#include <string>

#include "dataset/compressor.h"
#include "dataset/storage_options.h"

namespace dataset {

// The shape of the object envelope around the dataset's text. The devices'
// un-marshaller rebuilds the private fields of its own platform release's
// JSON string class and refuses any field it does not have, so the shape must
// be the one its release knows.
enum class EnvelopeVariant {
  // Releases up to 10.2: each string holds a string-builder object with
  // FData, FLength (UTF-16 units) and FMaxCapacity.
  kStringBuilder,
  // Releases from 10.3 on: each string holds its text in FValue beside a
  // null flag FIsNull.
  kPlainValue,
};

struct ContainerOptions {
  EnvelopeVariant envelope = EnvelopeVariant::kPlainValue;
  // The name the devices look the dataset up by. Letters, digits and "_".
  std::string dataset_name = "QSQL";
  StorageOptions storage;
  // How the dataset's bytes are compressed: the compressor and its level,
  // -1 for the compressor's default (see Compressor). Any choice inflates to
  // the same bytes on the devices, whose reader takes any zlib stream.
  //
  // ISA-L by default: with zlib's default level (6, what the platform
  // writes) deflate took two thirds of the server's CPU for a large result
  // and the call about twice the database's own time; ISA-L's level 1 brings
  // the call close to the database's time, for a reply about 12% larger than
  // zlib's level 6 (and smaller than zlib's level 1, which is still several
  // times slower). zlib at a chosen level remains for smaller replies.
  Compressor compressor = Compressor::kIsal;
  int compression_level = -1;
};

}  // namespace dataset
