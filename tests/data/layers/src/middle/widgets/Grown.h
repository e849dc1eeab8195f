#pragma once

// A new unit that joins the kept circle: the ring includes it, it includes the round.
class Grown {};
