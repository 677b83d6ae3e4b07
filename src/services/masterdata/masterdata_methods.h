#pragma once

namespace remote {
class MethodRegistry;
}

namespace services::masterdata {

// Publishes the master-data downloads with their JSON twins (GetListaXxx
// answers with the marshalled list holder, GetJSONListaXxx with the same JSON
// value) and lists Checa_Parametro, whose display-table argument cannot travel,
// as published but not callable remotely. Call once at start-up; throws
// std::invalid_argument when a name is already taken.
void register_masterdata_methods(remote::MethodRegistry& registry);

}  // namespace services::masterdata
