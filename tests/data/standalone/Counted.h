/*
 * Gives GTestOne.cpp its deque length, 1; inline lets several sources include the definition
 * without a clash at linking.
 */
#pragma once

inline int счет() { return 1; }
