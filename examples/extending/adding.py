"""Qt's reference example "adding": a Person type written in Python, made by Qt's own
document (Person { name: "Bob Jones"; shoeSize: 12 }).

    /usr/bin/python3 examples/extending/adding.py
"""
import people
from people import create

app, engine, person = create("adding")
assert isinstance(person, people.Person)
print(f'The person\'s name is "{person.name}"')
print(f"They wear a {person.shoeSize} sized shoe")
