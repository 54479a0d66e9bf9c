#pragma once
// The windows' connection to the X server.
namespace platform {

// Gives the connection to the X server, when the windows use one, a send
// buffer that holds a whole repaint's drawing requests (the wind rose alone
// is about 110 KB, all graph panels together about 1 MB), so a repaint hands
// them over and goes on instead of waiting for the server to read. The
// system's limit may keep it smaller.
void roomForDrawingRequests();

}  // namespace platform
