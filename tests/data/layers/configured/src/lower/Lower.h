// The lower library.
#pragma once

int lower();
