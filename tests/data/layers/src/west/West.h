/*
 * Declares the int function whose result east() returns.
 */
#pragma once

int west();
