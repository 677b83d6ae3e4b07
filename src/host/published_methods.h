#pragma once

namespace remote {
class MethodRegistry;
}

namespace host {

// Publishes every method of TServerMethods1 that this build carries: the
// session module's own utilities and each domain's downloads and uploads.
void register_published_methods(remote::MethodRegistry& registry);

}  // namespace host
