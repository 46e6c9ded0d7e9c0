#pragma once
// The demo's account service on the quote connection: the information service's login answer that
// names the demo user (0x0D04: account, display name, department, grades, permissions and rights),
// and the answer to the request for the user's information services (0x0C0A, function 20054). Both
// carry a text table (fields separated by 0x01: columns, rows, names, values) behind the service's
// transport and packet heads, whose checksum the reader verifies.
#include "platform/base/win_types.h"

#include <string>

constexpr WORD kDemoInfoServiceLoginType = 0x0D04;
constexpr WORD kDemoAccountServiceType = 0x0C0A;
constexpr SHORT kDemoServiceListFunction = 20054;
// The reservable services, a reservation and a feedback.
constexpr SHORT kDemoReservationListFunction = 20105;
constexpr SHORT kDemoReservationFunction = 20100;
constexpr SHORT kDemoAdviceFunction = 20098;
// The grade application: the grades, which grade sees which column, the highest grade the user may
// apply for, and the application.
constexpr SHORT kDemoGradesFunction = 20012;
constexpr SHORT kDemoGradeColumnsFunction = 20037;
constexpr SHORT kDemoApplyCheckFunction = 20111;
constexpr SHORT kDemoApplicationFunction = 20030;

// The demo user: the account the information service knows and the name it shows.
constexpr char kDemoUserNumber[] = "8001";
constexpr char kDemoUserName[] = "演示用户";

// The information service's login answer: the user-login query's table.
constexpr SHORT kDemoInfoLoginFunction = 20056;
// The user's information grade and the highest one the user may apply for: kind 3, number, name.
constexpr char kDemoUserGrade[] = "3|2|高级会员";
constexpr char kDemoApplicableGrade[] = "3|3|至尊会员";
// The service list's checksum, on its first row.
constexpr char kDemoServiceListChecksum[] = "1001";

// The information service's login answer, pushed after the quote login.
std::string DemoInfoServiceLogin();
// The answer to an account-service request, plain or framed, echoing the requester: the service
// list for function 20054, the reservable services for 20105, a taken result for a reservation
// (20100), a feedback (20098) or a grade application (20030), the three grades (20012), their
// columns (20037) and the grade the user may apply for (20111); empty for a request of another function or
// too short to name one.
std::string DemoAccountServiceAnswer(const BYTE* request, size_t length);
