#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dataset {

// Where the container's text goes. Besides appending, the writer corrects a
// few characters near the start once the end is known (the dataset's header
// travels at the front of its Base64 text).
class TextOutput {
 public:
  virtual ~TextOutput() = default;
  virtual void append(std::string_view text) = 0;
  virtual std::size_t size() const = 0;
  // REQUIRES: offset + text.size() <= size().
  virtual void overwrite(std::size_t offset, std::string_view text) = 0;
};

// Into a string. Simple, but a string grows by reallocating, which for a
// moment holds its old and new buffers: for large results prefer ChunkedText.
class StringOutput : public TextOutput {
 public:
  explicit StringOutput(std::string& out) : out_(out) {}
  void append(std::string_view text) override { out_ += text; }
  std::size_t size() const override { return out_.size(); }
  void overwrite(std::size_t offset, std::string_view text) override {
    out_.replace(offset, text.size(), text);
  }

 private:
  std::string& out_;
};

}  // namespace dataset
