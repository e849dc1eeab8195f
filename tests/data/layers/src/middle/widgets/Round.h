#pragma once

// The other unit of the kept circle.
class Round {};
