#pragma once
// The host's connection text: "NAME=value" lines, names matched without regard to case.

#include <QString>

#include "db/ConnectionParams.h"

// Reads "SERVER NAME", "USER NAME", "PASSWORD" and "DEFAULT COMPANY". Throws SessionError for a
// line without "=" or a missing server name; the message never repeats a line's text, which
// may hold the password.
db::ConnectionParams parseConnectionText(const QString& text);

// The value of name in the text's lines (first match), empty when missing.
QString connectionTextValue(const QString& text, const QString& name);

inline constexpr const char* kDefaultCompanyParam = "DEFAULT COMPANY";
