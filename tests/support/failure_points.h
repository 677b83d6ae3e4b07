#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/fake_call_context.h"

namespace test_support {

// One database operation of a method, made to fail.
struct FailurePoint {
  std::size_t nth;        // 1-based, in the order the method sends them
  std::string statement;  // its text, a procedure's name or "COMMIT"
};

// Runs a method once per database operation it sends, with that operation
// failing. `run(context)` runs the method on a fresh context from
// `make_context()` (a fresh connection, so every run sends the same
// operations) and returns its result. A first run with nothing failing counts
// the operations and must succeed (`succeeded(result)`); then for each
// operation `reset()` puts the data back and `check(point, result, context)`
// says what that failure must leave behind.
//
// Every upload is run through this: failing at each statement in turn, it must
// leave no rows, no files and return False, unless the upload itself catches
// that statement's failure (a picture's own record, for example).
template <class Result>
void for_each_failure_point(
    const std::function<std::unique_ptr<FakeCallContext>()>& make_context,
    const std::function<Result(FakeCallContext&)>& run,
    const std::function<bool(const Result&)>& succeeded, const std::function<void()>& reset,
    const std::function<void(const FailurePoint&, const Result&, FakeCallContext&)>& check) {
  std::size_t operations = 0;
  {
    reset();
    std::unique_ptr<FakeCallContext> counting = make_context();
    const Result result = run(*counting);
    ASSERT_TRUE(succeeded(result)) << "the method must succeed when nothing fails";
    operations = counting->fault_switch().count();
  }
  ASSERT_GT(operations, 0u);
  for (std::size_t nth = 1; nth <= operations; ++nth) {
    reset();
    std::unique_ptr<FakeCallContext> context = make_context();
    context->fault_switch().fail_at(nth);
    const Result result = run(*context);
    ASSERT_TRUE(context->fault_switch().tripped()) << "operation " << nth << " was not reached";
    const FailurePoint point{nth, context->fault_switch().seen().at(nth - 1)};
    SCOPED_TRACE("failing operation " + std::to_string(nth) + ": " + point.statement);
    check(point, result, *context);
  }
}

}  // namespace test_support
