# Copyright 2026 quibo maintainers
#
# Licensed under the Apache License, Version 2.0 (the "License");
# you may not use this file except in compliance with the License.
# You may obtain a copy of the License at
#
#     http://www.apache.org/licenses/LICENSE-2.0
#
# Unless required by applicable law or agreed to in writing, software
# distributed under the License is distributed on an "AS IS" BASIS,
# WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
# See the License for the specific language governing permissions and
# limitations under the License.

"""A Python consumer: the Flip classes of both packages, as a client sees them."""
import copy
import sys

from quibo_msg.msg import Flip
from quibo_turtlesim_controller.msg import Flip as ControllerFlip

failures = 0


def check(condition, what):
    """Reports one check."""
    global failures
    print("  %s %s" % ("ok  " if condition else "FAIL", what))
    failures += 0 if condition else 1


print("flip_py: quibo_msg and quibo_turtlesim_controller from Python")
check(Flip() == Flip(), "Flip objects compare equal")
check(copy.deepcopy(Flip()) == Flip(), "a copy equals the original")
check(repr(Flip()) == "quibo_msg.msg.Flip()", "repr shows the call that makes it")
check(Flip.get_fields_and_field_types() == {}, "Flip declares no fields")
check(type(ControllerFlip()).__module__ == "quibo_turtlesim_controller.msg._flip",
      "each package has a Flip of its own")
# What rclpy does before it makes a publisher or a subscription of a message class.
for message_class in (Flip, ControllerFlip):
    message_class.__class__.__import_type_support__()
    check(type(message_class.__class__._TYPE_SUPPORT).__name__ == "PyCapsule",
          "%s carries its type support capsules" % message_class.__module__)
print("flip_py: %s" % ("all checks passed" if failures == 0 else "some checks failed"))
sys.exit(0 if failures == 0 else 1)
