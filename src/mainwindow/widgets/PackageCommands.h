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

// The package table of the plan ("XMLДопФайлы") given the files the plan's attachment fields
// and tables name that it lacks, as its calculation adds them, without the question; its rows
// kept. The export of the plan's document runs it, and so do the package's signing and archive.
void ДополнитьТаблицуПакета(CommandWindow& window);
