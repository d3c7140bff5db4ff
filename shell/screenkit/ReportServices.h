#pragma once
// The report viewer as Hollimar's screens reach it: running a catalogue entry, and running one
// for a record. The viewer's library connects these when the program connects its parts; until
// then nothing runs and the commands that print stay disabled. The catalogue itself is the
// reporting library's (ReportCatalog.h).
#include <functional>

struct ReportServices {
    std::function<void(int reportIndex)> runReport;            // catalogue entry (from 1)
    std::function<void(int id, int reportIndex)> runReportFor; // the entry for one record
};

// Installs the services and returns the previous ones.
ReportServices SetReportServices(ReportServices services);
const ReportServices& Reports();
