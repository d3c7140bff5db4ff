#pragma once
// Which program and version is running, as the about and splash boxes show it: the program's
// title, its file name without extension, and its three-part version.
#include <QString>

struct ProgramInfo {
    QString title;    // "Hollimar"
    QString fileName; // "hollimar"
    int major = 0;
    int minor = 0;
    int revision = 0;

    // The running program: the application's name and version ("2.06.0002" or "2.6.2") and the
    // name of its file.
    static ProgramInfo current();
    // Reads a version text of up to three numbers separated by "."; missing numbers are 0.
    void setVersion(const QString& version);
    // major "." minor "." revision without leading zeros: 2.6.2.
    QString versionText() const;
};

// Replaces what current() returns (tests); an empty title returns to the running program.
void SetProgramInfoForTests(const ProgramInfo& info);
