// Copyright 2026 quibo maintainers
//
// Licensed under the Apache License, Version 2.0 (the "License");
// you may not use this file except in compliance with the License.
// You may obtain a copy of the License at
//
//     http://www.apache.org/licenses/LICENSE-2.0
//
// Unless required by applicable law or agreed to in writing, software
// distributed under the License is distributed on an "AS IS" BASIS,
// WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
// See the License for the specific language governing permissions and
// limitations under the License.

// Shows that a cached dispatch lookup allocates nothing, calls no loader function and takes no
// lock: this executable interposes those functions and counts their calls.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstring>

#include "dispatch_test_maps.hpp"

extern "C" {
void * __libc_malloc(size_t size);
void * __libc_calloc(size_t count, size_t size);
void * __libc_realloc(void * pointer, size_t size);
}

namespace
{

// Calls of the counted functions while counting is on.
std::atomic<bool> counting{false};
std::atomic<int> calls{0};

// Counts one call while counting is on.
void count_call()
{
  if (counting.load(std::memory_order_relaxed)) {
    calls.fetch_add(1, std::memory_order_relaxed);
  }
}

// Where the C library's definitions of the interposed functions are, once looked up. Plain
// atomics rather than function-local statics, whose guard may itself lock a mutex.
std::atomic<void *> real_dlsym_symbol{nullptr};
std::atomic<void *> real_dlopen{nullptr};
std::atomic<void *> real_dladdr{nullptr};
std::atomic<void *> real_mutex_lock{nullptr};

// Calls the C library's own dlsym, found through dlvsym because dlsym itself is interposed.
void * real_dlsym(void * library, const char * name)
{
  void * symbol = real_dlsym_symbol.load(std::memory_order_relaxed);
  for (const char * version : {"GLIBC_2.34", "GLIBC_2.17", "GLIBC_2.2.5"}) {
    if (symbol != nullptr) {
      break;
    }
    symbol = dlvsym(RTLD_NEXT, "dlsym", version);
  }
  real_dlsym_symbol.store(symbol, std::memory_order_relaxed);
  void * (* function)(void *, const char *);
  std::memcpy(&function, &symbol, sizeof(function));
  return function(library, name);
}

// The C library's definition of a function that this executable interposes, kept in cache.
template<typename Function>
Function next_definition(std::atomic<void *> & cache, const char * name)
{
  void * symbol = cache.load(std::memory_order_relaxed);
  if (symbol == nullptr) {
    symbol = real_dlsym(RTLD_NEXT, name);
    cache.store(symbol, std::memory_order_relaxed);
  }
  Function function;
  std::memcpy(&function, &symbol, sizeof(function));
  return function;
}

}  // namespace

// ---- Counted functions, forwarded to their C library definitions -----------------------------

extern "C" {

void * malloc(size_t size)
{
  count_call();
  return __libc_malloc(size);
}

void * calloc(size_t count, size_t size)
{
  count_call();
  return __libc_calloc(count, size);
}

void * realloc(void * pointer, size_t size)
{
  count_call();
  return __libc_realloc(pointer, size);
}

void * dlopen(const char * file, int mode)
{
  count_call();
  return next_definition<void * (*)(const char *, int)>(real_dlopen, "dlopen")(file, mode);
}

void * dlsym(void * library, const char * name)
{
  count_call();
  return real_dlsym(library, name);
}

int dladdr(const void * address, Dl_info * info)
{
  count_call();
  return next_definition<int (*)(const void *, Dl_info *)>(real_dladdr, "dladdr")(address, info);
}

int pthread_mutex_lock(pthread_mutex_t * mutex)
{
  count_call();
  return next_definition<int (*)(pthread_mutex_t *)>(real_mutex_lock, "pthread_mutex_lock")(mutex);
}
}  // extern "C"

namespace
{

TEST(CachedDispatchLookup, AllocatesNothingAndCallsNoLoaderOrLock)
{
  const rosidl_message_type_support_t * dispatch = quibo_dispatch_test::two_entry_handle();
  const rosidl_message_type_support_t * first = dispatch->func(dispatch, "ts_beside");
  ASSERT_NE(first, nullptr);

  // The counters themselves must see calls: a first lookup of an entry loads its library.
  calls = 0;
  counting = true;
  EXPECT_EQ(dispatch->func(dispatch, "ts_missing"), nullptr);
  counting = false;
  EXPECT_GT(calls.load(), 0);

  calls = 0;
  counting = true;
  const rosidl_message_type_support_t * again = nullptr;
  for (int i = 0; i < 100; ++i) {
    again = dispatch->func(dispatch, "ts_beside");
  }
  counting = false;
  EXPECT_EQ(again, first);
  EXPECT_EQ(calls.load(), 0);
}

}  // namespace
