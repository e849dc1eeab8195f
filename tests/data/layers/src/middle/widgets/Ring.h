#pragma once

// One of two units that include each other, a circle kept in the list.
class Ring {};
