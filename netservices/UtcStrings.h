#pragma once
class Program;

// The reading's instant in UTC as the uploads write it. Nothing until
// start-up is complete. (Least form: the uploads fill it in.)
void MakeUTCStrings(Program& p);
