/*
 * Declares the call through which upper() and sibling() reach lower() without including its
 * header.
 */
#pragma once

void middle();
