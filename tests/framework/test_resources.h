// Resource ids of the framework test program.
#pragma once

#define IDS_TEST_TEXT 1
#define IDD_TEST_PLAIN 100
#define IDD_TEST_CONTROLS 101
#define IDC_TEST_EDIT 1001
#define IDC_TEST_BUTTON 1002
#define IDC_TEST_ABSENT 1999
#define IDR_TEST_ACCELERATORS 200
#define ID_TEST_ACCEL_COMMAND 4001
