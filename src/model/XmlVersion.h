#pragma once

// The schema generation of the open plan (`ВерсияXML`): 2, 3, 4, 5, 6 or 8, shown as
// "Версия 02" .. "Версия 08"; a plan file may carry any other whole number (7 among them),
// which the generation switch serves like the sets of 2 and 3. The main window sets it to 8
// before the description tables are built. Whoever sets a new generation runs the switch.
int ВерсияXML();
void УстановитьВерсиюXML(int версия);
