#pragma once

// The window the commands serve.
class Window {};
