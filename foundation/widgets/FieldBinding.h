#pragma once
// Record screens carry no field-by-field load and save code: each input control names in its
// Tag a kind character and the field it shows ("$Rent", "!IdUnit", "_Building.Address"), and
// these two routines copy the current row into every tagged control of a screen and back.
//
// Kinds: _ text, # number, & one decimal, $ money, % percent (stored as a fraction), @ date,
// ! combo by item data, ? combo by text, * check box, : option button of an array (its index).
// A Tag of the kind character alone only gives a text box its key filter (KeyFilter.h).
#include <QString>
#include <QStringList>

class QWidget;
class Recordset;

// Shows the current row in the tagged controls of the screen. An empty table binds every tagged
// control, otherwise only those whose Tag names that table ("_Unit.Notes" for table "Unit"). With
// fieldCheck, controls whose field the recordset lacks are skipped; without it each is reported.
// A Null value leaves its control as it was. Returns the problems found (empty when none).
// Each control is remembered as showing the stored row (see ShowsLoadedValue).
QStringList RecordToForm(QWidget* screen, const Recordset& rs, const QString& table = QString(),
                         bool fieldCheck = false);

// Empties every bound control (of the table, when one is given) before a screen shows another
// row in them, so a Null value of the new row shows as nothing rather than as the last row's value:
// texts, notes, labels and dates empty, combos (list-only ones too) without a selected entry,
// check boxes unticked. Option buttons stay as they are.
void ClearBoundControls(QWidget* screen, const QString& table = QString());

// Writes the tagged controls into the current row (or the row begun by AddNew); the caller adds
// or positions the row before and calls Update after. A control that still shows what loading put
// there writes nothing, so its field keeps exactly what was stored (a text longer than the box, a
// Null, a value its list does not offer, a number with more decimals than shown, a change another
// screen made since), unless an earlier save of this screen wrote it, which then gives way to the
// value loaded; a row begun by AddNew, or a row other than the one loaded, takes every control as
// it stands. Every text is checked first: when any
// cannot be read for its field, nothing is written and one line per problem, naming the field,
// is returned. An empty list means every field was written.
QStringList FormToRecord(QWidget* screen, Recordset& rs, const QString& table = QString(),
                         bool fieldCheck = false);

// True while a bound control still shows what RecordToForm put there for the row's value (for a
// Null field, what the control showed before: blank, or a default the screen gave it). False
// once the user or the screen changed it, after ClearBoundControls, and for a `!` list that
// offered no entry carrying the stored id (its fallback entry is what is saved). Screens that save their
// row themselves keep the row's value of such a control.
bool ShowsLoadedValue(const QWidget* control);

// The same check of the typed texts as FormToRecord makes (of the controls it would write), without a recordset: the lines a
// validation lists beside its own.
QStringList CheckFormFields(QWidget* screen, const QString& table = QString());

// The field part of a binding Tag ("Address" for "_Building.Address"); empty for a filter-only Tag.
QString BoundFieldName(const QString& tag);
