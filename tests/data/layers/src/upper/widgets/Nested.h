#pragma once

// A nested editing the commands start.
class Nested {};
