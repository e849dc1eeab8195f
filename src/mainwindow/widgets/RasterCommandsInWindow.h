#pragma once

class CommandWindow;

// The raster commands and the map picture of the main window's toolbar menu: "InsPic",
// "VstPic", "VstMP" and "ImpPicMI", over the selected tab and the window's plan.
void ЗарегистрироватьКомандыРастров(CommandWindow& window);
