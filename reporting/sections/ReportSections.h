#pragma once
// The data and text sections of the report run. A program that prints reports installs them once
// while it connects its parts; until then the run's sections print nothing.
#include "ReportSection.h"

// Installs the factory that makes a clsRptData for a [DATA] section and a clsRptText for a [TEXT]
// section.
void InstallReportSections();
std::unique_ptr<ReportSectionObject> NewReportSection(ReportSectionKind kind);
