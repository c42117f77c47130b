#pragma once
// The library's short date format: every date shown or read as text uses it.

#include <QDate>
#include <QString>

inline constexpr const char* kShortDateFormat = "dd/MM/yyyy";

QString DateToStr(const QDate& date);
// Null QDate when text is not a valid date in the short format.
QDate StrToDate(const QString& text);
