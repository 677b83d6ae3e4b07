#pragma once

namespace host {

// True when an X display can be opened (DISPLAY set and reachable).
bool display_available();

}  // namespace host
