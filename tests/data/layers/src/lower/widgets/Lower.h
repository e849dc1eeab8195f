/*
 * Declares the bottom of the call chain that starts at upper(); its definition has an empty body.
 */
#pragma once

void lower();
