# Deployment settings, fixed at build time. The shipped program reads no configuration
# file, command-line option or environment variable for them; a release build passes its
# own values with -D. The defaults talk to the local development service on this machine.

set(ZENTU_API_BASE_URL "http://127.0.0.1:8787" CACHE STRING "Base address of the service API")
set(ZENTU_CLIENT_KEY "zentu-dev-client-key-0f3a9c2e41b8d6055e1f9" CACHE STRING
  "Client key sent as X-API-Token (42 characters)")
set(ZENTU_API_USER_AGENT "ZENTU-Qt-Native/1.0.0" CACHE STRING "User agent of API requests")
set(ZENTU_TELEGRAM_LINK_HOST "t.me" CACHE STRING "Host of Telegram's public message links")
set(ZENTU_TELEGRAM_BOT_HANDLE "@ZentuDevBot" CACHE STRING "The service's Telegram bot handle")
set(ZENTU_TELEGRAM_BOT_LINK "http://127.0.0.1:8787/bot" CACHE STRING
  "The bot's link, encoded in the QR code when no QR session can be created")
set(ZENTU_WEB_ACTIVATION_URL "http://127.0.0.1:8787/activate" CACHE STRING
  "Web page where a viewer confirms a TV activation code")
set(ZENTU_PIP_CHANNEL "tv.zentu.desktop/pip" CACHE STRING "Picture-in-picture method channel")

string(LENGTH "${ZENTU_CLIENT_KEY}" _zentu_key_length)
if(NOT _zentu_key_length EQUAL 42)
  message(FATAL_ERROR "ZENTU_CLIENT_KEY must be 42 characters long (it is ${_zentu_key_length})")
endif()
if(NOT ZENTU_PIP_CHANNEL MATCHES "/pip$")
  message(FATAL_ERROR "ZENTU_PIP_CHANNEL must end in /pip")
endif()

set(ZENTU_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/ZentuBuildSettings.h.in"
  "${ZENTU_GENERATED_DIR}/ZentuBuildSettings.h" @ONLY)
