#pragma once
// The run values a record screen gives a report before it runs it for one record: that record,
// full detail, this year and the last twelve months up to today. A definition that fixes its own
// date range keeps it, since the viewer lets a fixed range win over the chosen one.
#include <QtGlobal>

struct ReportCatalogEntry;

// Writes the run values for record id into the entry.
void SetRunValuesForRecord(ReportCatalogEntry& entry, qint32 id);
