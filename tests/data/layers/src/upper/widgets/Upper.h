/*
 * Declares upper() and includes nothing, so including it from the lower library brings in no
 * further headers.
 */
#pragma once

void upper();
