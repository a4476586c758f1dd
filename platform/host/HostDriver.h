#pragma once
// The running program's driver, handed to the host services that need its clock
// (free memory is asked at most once a second of it), its bell and its pauses (the
// speaker). The program hands it over while it runs; null without one, and then the
// services use the system's clock and pauses and ring no bell.
class TDriver;

void SetHostDriver(TDriver* driver);
TDriver* HostDriver();
