#pragma once

// The commands over the window.
class Commands {};
