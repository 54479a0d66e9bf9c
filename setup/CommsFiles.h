#pragma once
class Program;

// The Comms/Files dialog's Done button: stores [Main] and hides the dialog.
void Form2_Command1_Click(Program& p);
