#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace metrics {

// Metrics of one name told apart by their labels (the method, the status):
// each key gets its metric on first use and keeps it. The keys must come from
// a bounded set (published method names, HTTP statuses), never from free text
// a client sends, or the family would grow without end.
//
// Thread-safe: finding an existing member takes a shared lock only.
template <class Metric, class Key>
class Family {
 public:
  Metric& at(const Key& key) {
    {
      std::shared_lock lock(mutex_);
      const auto found = members_.find(key);
      if (found != members_.end()) return *found->second;
    }
    std::unique_lock lock(mutex_);
    std::unique_ptr<Metric>& member = members_[key];
    if (!member) member = std::make_unique<Metric>();
    return *member;
  }

  // Calls visit(key, metric) for every member, in key order.
  template <class Visit>
  void for_each(Visit visit) const {
    std::shared_lock lock(mutex_);
    for (const auto& [key, member] : members_) visit(key, *member);
  }

 private:
  mutable std::shared_mutex mutex_;
  std::map<Key, std::unique_ptr<Metric>> members_;  // guarded by mutex_
};

}  // namespace metrics
