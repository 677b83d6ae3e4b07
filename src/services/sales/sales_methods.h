#pragma once

namespace remote {
class MethodRegistry;
}

namespace services::sales {

// Publishes the sales methods built so far: CancelaPedido, GerarPDF and
// SincronizarPedido. Call once at start-up.
void register_sales_methods(remote::MethodRegistry& registry);

}  // namespace services::sales
