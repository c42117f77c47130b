#pragma once
// The one place where the plant's port names ("COM3") become this machine's devices.
//
// On Windows a name is the device name itself. Elsewhere, in this order:
//  1. the environment variable ZELTA_PORTA_<NAME> (NAME upper-cased, characters other than
//     letters and digits as "_"), so tests and the host's script mode can point a port at a
//     pseudo-terminal: ZELTA_PORTA_COM1=/dev/pts/7;
//  2. a name that is already a path (/dev/ttyUSB0, /dev/pts/5) is used as it is;
//  3. the installation settings file, section [Portas], key equal to the name in any case:
//     COM1=/dev/ttyUSB0;
//  4. "COMn" is the n-th on-board port, /dev/ttyS<n-1>;
//  5. any other name is a device under /dev.

#include <QString>

QString devicePathForPort(const QString& portName);
QString portOverrideVariable(const QString& portName);
