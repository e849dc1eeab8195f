#pragma once

#include <QStringList>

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
// After an export, `прежниеВложения` are the paths the document written before named: a row of
// the plan's whose file that document named and the new one no longer names (a drawing chosen
// again under another name) goes, as the document it was listed for is superseded.
void ДополнитьТаблицуПакета(CommandWindow& window, const QStringList& прежниеВложения = {});

// The paths the plan's document ("XMLПутьКФайлу") names its attached files by; none when there
// is no document or it does not read.
QStringList ВложенияДокументаПлана(CommandWindow& window);
