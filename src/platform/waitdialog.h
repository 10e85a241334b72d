#pragma once
// The progress dialog shown while a web request runs: a busy bar and a
// Cancel button that ends the request.
namespace web {

// Installs the dialog as the web requests' waiter (once, at start-up).
void installWaitDialog();

}  // namespace web
