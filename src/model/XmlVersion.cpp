/*
 * Keeps the schema generation in one process-wide variable, without range checks.
 */
#include "model/XmlVersion.h"

namespace {
int g_версия = 8;
}

int ВерсияXML() { return g_версия; }
void УстановитьВерсиюXML(int версия) { g_версия = версия; }
