#pragma once

class CommandWindow;
class ЗаполнениеСпискаФайлов;

// The package commands of the main window over its open plan: the signing keys ("keyEDSF",
// "keyEDS", "keyEDSMP", "keyEDSReq", "keyEDSApp", "keyEDSAll", "keyEDSKPT", "keyEDSKPTApp",
// "keyREDS"), the package archives ("keyZipVMR", "keyZIP", "keyZipVMRM", "keyZipKPT") and the
// package file list the calculation of "XMLДопФайлы" fills, for as long as the window lives.
// Gives that list's filling (the window's child), which the window installs as the program's
// (Service<ЗаполнениеСпискаФайлов>, MainWindow::installServices).
ЗаполнениеСпискаФайлов& ЗарегистрироватьКомандыПакета(CommandWindow& window);
