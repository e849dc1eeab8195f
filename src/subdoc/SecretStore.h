#pragma once

// The settings dialog keeps its passwords in the program's secret store.
#include "platform/SecretStore.h"
