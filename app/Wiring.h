#pragma once
class Program;

// Connects the program's timers, serial port and sockets to their handlers.
void connectHandlers(Program& p);
