#pragma once
// The location dialog's rules: the position in decimal degrees or in degrees,
// minutes and seconds, its check, its mark on the world map and its storing.
struct SetupContext;

// Each time the dialog is shown: the boxes, fields and map mark are rebuilt
// from the stored position (checked at once when one is set).
void Ostrellatlong_Form_Activate(SetupContext& p);

// The input-mode box "Input in decimal degrees": a change clears the six
// boxes to "0" and switches the layout.
void Ostrellatlong_setCheck3(SetupContext& p, bool decimalDegrees);
void Ostrellatlong_Check3_Click(SetupContext& p);

// Verify Position: checks the entry, makes the signed decimal texts and marks
// the map. True when both coordinates passed (Accept becomes available).
bool Ostrellatlong_Command2_Click(SetupContext& p);
// The degrees-minutes-seconds check of one coordinate; on success the field
// latdec / longdec gets "0.000000"-formatted text.
bool Ostrellatlong_ValidateLatitudeDMS(SetupContext& p);
bool Ostrellatlong_ValidateLongitudeDMS(SetupContext& p);

// Accept & Close: stores the last verified position and hides the dialog;
// nothing happens while no check has succeeded.
void Ostrellatlong_Command1_Click(SetupContext& p);
// Cancel & Close: hides the dialog.
void Ostrellatlong_Command3_Click(SetupContext& p);
