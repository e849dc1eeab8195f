#pragma once

#include <QString>

#include <functional>

class CommandWindow;
class PortalPanel;

// The exchange with the portal in the main window: keyMail opens the exchange window on the
// current plan; the send panel's buttons btnSend, btnRefresh, btnInfo press its commands.
// Gives back what keeps the send panel in step with the exchange log: its counts and buttons
// set, the status text returned.
std::function<QString(PortalPanel&)> ЗарегистрироватьОбмен(CommandWindow& window);
