#pragma once
// The workstation's name as the plant knows it: the remote-desktop client's name when the
// station runs in a terminal session, else the computer's name; upper case.

#include <QString>

QString NomeEstacaoTrabalho();

// The rule itself, for a given "ClientName" value and computer name.
QString chooseWorkstationName(const QString& clientName, const QString& computerName);
